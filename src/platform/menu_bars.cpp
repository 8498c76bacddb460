#include "platform/menu_bars.h"

#include "platform/menu_resource.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace vl::platform {

namespace {

// A menu bar in the window, never the desktop's: the application is told so before the bar
// is made, since a bar made without it first asks the session bus whether the desktop shows
// menus of its own (where no session bus runs, after trying to start one).
QMenuBar *windowMenuBar(QWidget *parent)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    auto *bar = new QMenuBar(parent);
    bar->setNativeMenuBar(false);
    bar->setFocusPolicy(Qt::NoFocus); // Tab goes through the buttons; F10 opens the menus
    return bar;
}

} // namespace

MenuBars::MenuBars(QWidget *window, std::function<void(int command)> send)
    : QObject(window), m_send(std::move(send)), m_bar(windowMenuBar(window))
{}

QMenuBar *MenuBars::rightBar()
{
    if (!m_rightBar) {
        m_rightBar = windowMenuBar(m_bar);
        m_bar->setCornerWidget(m_rightBar, Qt::TopRightCorner);
    }
    return m_rightBar;
}

void MenuBars::addNode(QWidget *menu, const MenuNode &node)
{
    const QString title = QString::fromStdString(node.title);
    if (node.command == 0) {
        QMenu *popup = new QMenu(title, menu);
        for (const MenuNode &child : node.children)
            addNode(popup, child);
        if (auto *bar = qobject_cast<QMenuBar *>(menu)) {
            bar->addMenu(popup);
            popup->installEventFilter(this);
        } else
            static_cast<QMenu *>(menu)->addMenu(popup);
        return;
    }
    QAction *action = new QAction(title, menu);
    action->setCheckable(node.checkable);
    const int command = node.command;
    connect(action, &QAction::triggered, this, [this, command] { m_send(command); });
    menu->addAction(action);
    m_actions.emplace(command, action);
}

void MenuBars::setMenu(const MenuResource &menu)
{
    for (const MenuNode &popup : menu.popups)
        addNode(popup.atRightEdge ? rightBar() : m_bar, popup);
}

void MenuBars::setItemEnabled(int command, bool enabled)
{
    const auto [first, last] = m_actions.equal_range(command);
    for (auto it = first; it != last; ++it)
        it->second->setEnabled(enabled);
}

void MenuBars::setItemChecked(int command, bool checked)
{
    const auto [first, last] = m_actions.equal_range(command);
    for (auto it = first; it != last; ++it)
        it->second->setChecked(checked);
}

QAction *MenuBars::action(int command) const
{
    const auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenuBar *MenuBars::barOf(QAction *menu) const
{
    return m_bar->actions().contains(menu) ? m_bar : m_rightBar;
}

QList<QAction *> MenuBars::topMenus() const
{
    QList<QAction *> menus = m_bar->actions();
    if (m_rightBar)
        menus += m_rightBar->actions();
    return menus;
}

bool MenuBars::openFirstMenu()
{
    const QList<QAction *> menus = topMenus();
    if (menus.isEmpty())
        return false;
    barOf(menus.first())->setActiveAction(menus.first());
    return true;
}

bool MenuBars::eventFilter(QObject *watched, QEvent *event)
{
    auto *popup = qobject_cast<QMenu *>(watched);
    if (!popup || !m_rightBar)
        return false;
    if (event->type() == QEvent::Show && m_rightBar->actions().contains(popup->menuAction())) {
        // A pop-up at the right edge opens leftwards, its right edge under its title's, so that
        // it stays over the window instead of reaching past it.
        const QRect title = m_rightBar->actionGeometry(popup->menuAction());
        const QPoint corner = m_rightBar->mapToGlobal(title.bottomRight());
        popup->move(corner.x() + 1 - popup->width(), popup->y());
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    const QList<QAction *> menus = topMenus();
    const int at = int(menus.indexOf(popup->menuAction()));
    if (at < 0 || (key != Qt::Key_Left && key != Qt::Key_Right))
        return false;
    // Right on an item with a sub-menu opens the sub-menu, as usual.
    if (key == Qt::Key_Right && popup->activeAction() && popup->activeAction()->menu())
        return false;
    const int next = (at + (key == Qt::Key_Right ? 1 : int(menus.size()) - 1)) % int(menus.size());
    QMenuBar *from = barOf(menus[at]), *to = barOf(menus[next]);
    if (from == to)
        return false; // within one bar the bar itself moves on
    popup->hide();
    from->setActiveAction(nullptr);
    to->setActiveAction(menus[next]);
    return true;
}

} // namespace vl::platform
