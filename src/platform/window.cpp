#include "platform/window.h"

#include "platform/button_style.h"
#include "platform/drawing_log.h"
#include "platform/font.h"
#include "platform/image_surface.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace vl::platform {
namespace {

std::vector<Window *> &stack()
{
    static std::vector<Window *> windows;
    return windows;
}

const QColor kSilver(192, 192, 192);

} // namespace

class Window::ClientArea final : public QWidget
{
public:
    explicit ClientArea(Window *window) : QWidget(window), m_window(window)
    {
        setFixedSize(kClientWidth, kClientHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QRect r = event->rect();
        const qreal ratio = m_window->m_backing.devicePixelRatio();
        painter.drawImage(r, m_window->m_backing,
                          QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && !m_window->m_closed) {
            const QPoint p = event->position().toPoint();
            m_window->handleLeftButtonDown(p.x(), p.y());
        }
    }

private:
    Window *m_window;
};

Window::Window(Window *owner, const QString &title, WindowStyle style)
    : QWidget(owner, Qt::Window), m_owner(owner), m_style(style), m_drawing(std::make_unique<DrawingLog>()),
      m_shownDrawing(std::make_unique<DrawingLog>())
{
    // An owned window is of the dialog type, the one for which Qt tells the window manager its
    // owner (WM_TRANSIENT_FOR): it then stays above its owner and has no taskbar entry of its
    // own, so the main window cannot be raised over an open feature window.
    Qt::WindowFlags flags = (owner ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style.systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.minimiseBox)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(title);
    setFont(windowFont());

    m_menus = new MenuBars(this, [this](int command) {
        if (!m_closed)
            sendCommand(*this, command);
    });
    m_client = new ClientArea(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menus->bar());
    layout->addWidget(m_client);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The image is left as it comes: the first paint request erases it, before anything can be
    // shown.
    const qreal ratio = devicePixelRatioF();
    m_backing = QImage(QSize(kClientWidth, kClientHeight) * ratio, QImage::Format_RGB32);
    m_backing.setDevicePixelRatio(ratio);
}

Window::~Window()
{
    auto &windows = stack();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

void Window::setMenu(const MenuResource &menu)
{
    m_menus->setMenu(menu);
}

void Window::setMenuItemEnabled(int command, bool enabled)
{
    m_menus->setItemEnabled(command, enabled);
}

bool Window::isMenuItemEnabled(int command) const
{
    const QAction *action = menuAction(command);
    return action && action->isEnabled();
}

QPushButton *Window::addButton(int id, const QString &caption, int x, int y, int width, int height)
{
    auto *button = new QPushButton(caption, m_client);
    button->setStyle(&buttonStyle());
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(x, y, width, height);
    connect(button, &QPushButton::clicked, this, [this, id] {
        if (!m_closed)
            handleButton(id);
    });
    m_buttons[id] = button;
    return button;
}

QPushButton *Window::button(int id) const
{
    const auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

void Window::open()
{
    repaintAll();
    // The frame goes at (0,0), caption and all, not the client area, which would put the
    // caption above the screen under a window manager. Qt places the frame when the window is
    // moved before it exists, but its fixed-size layout forgets that when first activated: so
    // activate it first.
    layout()->activate();
    move(0, 0);
    show();
    raise();
    activateWindow();
    stack().push_back(this);
}

void Window::closeWindow()
{
    if (m_closed)
        return;
    // Windows above this one go first, newest first.
    auto &windows = stack();
    while (!windows.empty() && windows.back() != this) {
        Window *above = windows.back();
        Window *w = above;
        while (w && w != this)
            w = w->m_owner;
        if (!w)
            break;
        above->closeWindow();
    }
    m_closed = true;
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    hide();
    deleteLater();
    if (m_owner && !m_owner->m_closed)
        m_owner->repaintAll();
    emit windowClosed();
}

void Window::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F10 && m_menus->openFirstMenu())
        return;
    QWidget::keyPressEvent(event);
}

void Window::closeEvent(QCloseEvent *event)
{
    // Only a window with a system menu can be closed from its frame.
    event->ignore();
    if (m_style.systemMenu)
        closeWindow();
}

ImageSurface *Window::newSurface(const QRect &clip)
{
    if (m_activePainter)
        return new ImageSurface(*m_activePainter, clip);
    auto *surface = new ImageSurface(m_backing, clip);
    m_activePainter = &surface->painter();
    return surface;
}

void Window::ReleaseSurface::operator()(Surface *surface) const
{
    auto *image = static_cast<ImageSurface *>(surface);
    if (image->ownsPainter())
        window->m_activePainter = nullptr;
    // Only what the surface drew goes to the screen: a redraw of a few numbers leaves the rest
    // of the window, its buttons among them, as they are there.
    const QRect changed = erased ? dirty : dirty & image->drawnBounds();
    delete image;
    // The image now holds more than the last whole paint, or less.
    window->m_imageIsShownDrawing = false;
    if (!changed.isEmpty())
        window->m_client->update(changed);
}

Window::ClientSurface Window::obtainSurface()
{
    return ClientSurface(newSurface({}), ReleaseSurface{this, m_client->rect()});
}

void Window::invalidate(int left, int top, int right, int bottom)
{
    const QRect area(QPoint(left, top), QPoint(right - 1, bottom - 1));
    ClientSurface surface(newSurface(area), ReleaseSurface{this, area});
    applyPendingInput();
    paint(*surface);
}

void Window::repaintAll()
{
    if (m_activePainter) {
        ClientSurface surface(newSurface({}), ReleaseSurface{this, m_client->rect()});
        applyPendingInput();
        paint(*surface);
        return;
    }
    // The paint is kept first: where it asks for what the image already shows, the image is
    // left as it is, and the screen, which every change of the image has reached, with it. The
    // two logs take turns, keeping their room.
    m_drawing->clear();
    applyPendingInput();
    paint(*m_drawing);
    if (m_imageIsShownDrawing && *m_drawing == *m_shownDrawing)
        return;
    m_backing.fill(kSilver);
    {
        ClientSurface surface(newSurface({}), ReleaseSurface{this, m_client->rect(), true});
        m_drawing->drawOnto(*surface);
    }
    std::swap(m_drawing, m_shownDrawing);
    m_imageIsShownDrawing = true;
}

QWidget *Window::clientArea() const
{
    return m_client;
}

Window *Window::focusWindow()
{
    return stack().empty() ? nullptr : stack().back();
}

const std::vector<Window *> &Window::openWindows()
{
    return stack();
}

void Window::bringAllToTheFront()
{
    for (Window *window : stack())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (Window *top = focusWindow()) {
        top->raise();
        top->activateWindow();
    }
}

void Window::sendCommand(Window &receiver, int command)
{
    for (Window *w = focusWindow() ? focusWindow() : &receiver; w; w = w->m_owner) {
        if (w->handleCommand(command) || w == &receiver)
            return;
    }
}

} // namespace vl::platform
