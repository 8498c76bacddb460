// The baseline of the start-up: a minimal Qt Widgets program of the same shape as the main
// window (a 640 x 480 window with a menu bar and eleven buttons, no data), which runs until it
// is ended. With `--png FILE` it is the baseline of `vl-cli render` instead: it draws that
// window (offscreen, as the environment says) into a PNG as render writes one, and ends.

#include <QApplication>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(640, 480);
    auto *bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("About"))->addAction(QStringLiteral("About"));
    bar->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("Help"));
    for (int i = 0; i < 11; ++i)
        (new QPushButton(QStringLiteral("Button %1").arg(i), &window))->setGeometry(10 + 20 * i, 260 + 15 * i, 229, 35);
    const QStringList arguments = QApplication::arguments();
    if (const qsizetype png = arguments.indexOf(QStringLiteral("--png")); png > 0 && png + 1 < arguments.size()) {
        constexpr int kFastestDeflate = 80; // as render writes its PNG
        return window.grab().save(arguments[png + 1], "PNG", kFastestDeflate) ? 0 : 1;
    }
    window.show();
    return QApplication::exec();
}
