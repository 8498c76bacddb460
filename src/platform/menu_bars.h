#pragma once

#include <QObject>

#include <functional>
#include <map>

class QAction;
class QMenuBar;
class QWidget;

namespace vl::platform {

struct MenuNode;
struct MenuResource;

// A window's menu bar, built from a menu table. The pop-ups the table puts at the right edge
// go into a second bar in the first one's corner, since not every style can place a pop-up
// there; such a pop-up opens leftwards, over the window. F10 opens the first menu, and Left
// and Right cross between the two bars as they move within one.
class MenuBars final : public QObject
{
public:
    // `send` delivers the command of an item the user chooses.
    MenuBars(QWidget *window, std::function<void(int command)> send);

    // The bar the window's layout holds; the right one sits in its corner.
    QMenuBar *bar() const { return m_bar; }

    void setMenu(const MenuResource &menu);
    // Greys or enables every item with this command number; a greyed item sends nothing.
    void setItemEnabled(int command, bool enabled);
    // Sets the check mark of every check item with this command number.
    void setItemChecked(int command, bool checked);
    QAction *action(int command) const;
    // Opens the first menu, as F10 does; false when the window has none.
    bool openFirstMenu();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addNode(QWidget *menu, const MenuNode &node);
    QMenuBar *rightBar();
    QList<QAction *> topMenus() const; // the pop-ups of both bars, left to right
    QMenuBar *barOf(QAction *menu) const;

    std::function<void(int)> m_send;
    QMenuBar *m_bar = nullptr;
    QMenuBar *m_rightBar = nullptr;
    std::multimap<int, QAction *> m_actions;
};

} // namespace vl::platform
