// Renders a window of the program offscreen to a PNG, as it shows on screen (menu bar,
// buttons and client area) with the user's saved draws: the main window, or the window
// reached by pressing the given buttons in turn.
//
//   render_window OUTPUT.png [BUTTON_ID...] [box:COMMAND]
//
// e.g. `render_window freq.png 1000`; `box:110` renders the Help or About box that menu
// command opens on the window on top, instead of the window.

#include "platform/dialog_template.h"
#include "platform/font.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_window OUTPUT.png [BUTTON_ID...]\n");
        return 2;
    }
    QApplication::setFont(vl::platform::windowFont());
    const vl::StartUp start = vl::startProgram(vl::DrawStore(vl::DrawStore::defaultPath()));
    auto *mainWindow = new vl::MainWindow(*start.program);
    mainWindow->open();
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QStringLiteral("box:"))) {
            bool saved = false;
            vl::platform::setModalHook([&](QDialog &box) {
                box.show();
                saved = box.grab().save(out);
            });
            vl::platform::Window::sendCommand(*vl::platform::Window::focusWindow(), arg.mid(4).toInt());
            if (!saved)
                std::fprintf(stderr, "render_window: no box written for %s\n", argv[i]);
            return saved ? 0 : 1;
        }
        QPushButton *button = vl::platform::Window::focusWindow()->button(std::atoi(argv[i]));
        if (!button) {
            std::fprintf(stderr, "render_window: no button %s on the window on top\n", argv[i]);
            return 1;
        }
        button->click();
    }
    QWidget *top = vl::platform::Window::focusWindow();
    top->adjustSize();
    if (!top->grab().save(out)) {
        std::fprintf(stderr, "render_window: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
