#pragma once

#include "platform/menu_bars.h"
#include "platform/surface.h"

#include <QImage>
#include <QWidget>

#include <map>
#include <memory>

class QPushButton;
class QPainter;

namespace vl::platform {

class DrawingLog;
class ImageSurface;

struct WindowStyle
{
    bool systemMenu = false; // the caption's system menu and close button
    bool minimiseBox = false;
};

// One program window: an owned top-level window of fixed size at (0,0) with a menu bar, child
// push buttons and a client area kept in a backing image. The window's paint routine draws
// into that image; the screen only ever shows a copy of it.
//
// The layer keeps the open windows in a stack; the topmost holds the keyboard focus, and a
// command is routed from it up through its owners, which does not depend on the window
// system's idea of focus (none without a window manager).
class Window : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kClientWidth = 638;
    static constexpr int kClientHeight = 440;

    Window(Window *owner, const QString &title, WindowStyle style);
    ~Window() override;

    Window *owner() const { return m_owner; }

    void setMenu(const MenuResource &menu);
    // Greys or enables every menu item with this command number; a greyed item sends nothing.
    void setMenuItemEnabled(int command, bool enabled);
    bool isMenuItemEnabled(int command) const;
    void setMenuItemChecked(int command, bool checked) { m_menus->setItemChecked(command, checked); }
    QAction *menuAction(int command) const { return m_menus->action(command); }
    QMenuBar *menuBar() const { return m_menus->bar(); }

    // A push button in client pixels; a click hands `id` to handleButton.
    QPushButton *addButton(int id, const QString &caption, int x, int y, int width, int height);
    QPushButton *button(int id) const;

    // Paints the client area (erased to silver), shows the window on top of its owner and
    // gives it the focus.
    void open();
    // Destroys the window (after the running handler returns) with every window it owns; the
    // window beneath repaints through its own paint routine.
    void closeWindow();
    bool isClosed() const { return m_closed; }

    // Runs the paint routine for the rectangle (right and bottom excluded) without erasing;
    // only that rectangle changes on screen.
    void invalidate(int left, int top, int right, int bottom);
    // Erases the client area to silver and runs the paint routine: a paint request.
    void repaintAll();

    struct ReleaseSurface
    {
        Window *window = nullptr;
        QRect dirty;         // what may change on screen when the surface is released: what the
        bool erased = false; // surface drew of it, or all of it where it was erased before
        void operator()(Surface *surface) const;
    };
    using ClientSurface = std::unique_ptr<Surface, ReleaseSurface>;
    // A surface for the client area outside a paint request (or inside one: it then draws
    // through the paint's own painter). Releasing it puts what it drew on screen.
    ClientSurface obtainSurface();

    const QImage &backingImage() const { return m_backing; }
    QWidget *clientArea() const;

    // The topmost open window, where commands start.
    static Window *focusWindow();
    static const std::vector<Window *> &openWindows();
    // Shows every open window again (a minimised one restored) and makes the topmost the
    // active one, as a second start of the program asks.
    static void bringAllToTheFront();
    // Delivers a command synchronously: from the focus window up through its owners until a
    // window handles it; once it comes back to `receiver` unhandled it is dropped.
    static void sendCommand(Window &receiver, int command);

signals:
    void windowClosed();

protected:
    // Input a handler stored for the next paint (a click that chooses what is shown), put into
    // effect just before every paint; the paint routine itself only draws.
    virtual void applyPendingInput() {}
    virtual void paint(Surface &surface) { (void)surface; }
    virtual bool handleCommand(int command)
    {
        (void)command;
        return false;
    }
    virtual void handleButton(int id) { (void)id; }
    virtual void handleLeftButtonDown(int x, int y)
    {
        (void)x;
        (void)y;
    }

    void closeEvent(QCloseEvent *event) override;
    // F10 opens the first menu.
    void keyPressEvent(QKeyEvent *event) override;

private:
    class ClientArea;
    ImageSurface *newSurface(const QRect &clip);

    Window *m_owner;
    WindowStyle m_style;
    MenuBars *m_menus = nullptr;
    ClientArea *m_client = nullptr;
    QImage m_backing;
    QPainter *m_activePainter = nullptr; // the painter of a surface in use, for nested surfaces
    // The last whole paint, and whether the image holds just that; the log the next one fills.
    std::unique_ptr<DrawingLog> m_drawing, m_shownDrawing;
    bool m_imageIsShownDrawing = false;
    std::map<int, QPushButton *> m_buttons;
    bool m_closed = false;
};

} // namespace vl::platform
