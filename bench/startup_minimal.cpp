// The baseline of the start-up: a minimal Qt Widgets program of the same shape as the main
// window (a 640 x 480 window with a menu bar and eleven buttons where the main window has its
// own, no data), which runs until it is ended. With `--backing-image` the buttons stand on a
// client area that keeps a picture of itself, as every window of the program does: erased to
// silver at its first paint, and copied to the screen by each paint. With `--png FILE` it is
// the baseline of `vl-cli render` instead: it draws a window of that size (offscreen, as the
// environment says) into a PNG as render writes one, and ends.

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace {

class BackedClientArea final : public QWidget
{
public:
    explicit BackedClientArea(QWidget *parent) : QWidget(parent), m_image(638, 440, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(m_image.size());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!m_erased) {
            m_image.fill(QColor(192, 192, 192));
            m_erased = true;
        }
        QPainter(this).drawImage(event->rect(), m_image, event->rect());
    }

private:
    QImage m_image;
    bool m_erased = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(640, 480);
    auto *bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("About"))->addAction(QStringLiteral("About"));
    bar->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("Help"));
    const QStringList arguments = QApplication::arguments();
    const qsizetype png = arguments.indexOf(QStringLiteral("--png"));
    const bool render = png > 0 && png + 1 < arguments.size();
    QWidget *client = &window;
    if (arguments.contains(QStringLiteral("--backing-image"))) {
        client = new BackedClientArea(&window);
        client->move(1, bar->sizeHint().height());
    }
    // The main window's buttons. Its "Exit Program" is 70 pixels tall, and Qt strokes the frame
    // of a button that tall on a pool of threads, which it starts for that first paint; the
    // rendered view has no button that tall, so its baseline's buttons are all 35.
    constexpr QRect kMainButtons[11] = {{10, 260, 229, 35},  {30, 295, 229, 35},  {50, 330, 229, 35},
                                        {70, 365, 229, 35},  {90, 400, 229, 35},  {399, 260, 229, 35},
                                        {379, 295, 229, 35}, {359, 330, 229, 35}, {339, 365, 229, 35},
                                        {319, 400, 229, 35}, {259, 260, 120, 70}};
    for (int i = 0; i < 11; ++i)
        (new QPushButton(QStringLiteral("Button %1").arg(i), client))
            ->setGeometry(render ? QRect(10 + 20 * i, 260 + 15 * i, 229, 35) : kMainButtons[i]);
    if (render) {
        constexpr int kFastestDeflate = 80; // as render writes its PNG
        return window.grab().save(arguments[png + 1], "PNG", kFastestDeflate) ? 0 : 1;
    }
    window.show();
    return QApplication::exec();
}
