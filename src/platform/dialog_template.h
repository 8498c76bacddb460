#pragma once

#include "archive/failure.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace vl::platform {

// A modal box described in dialog units: a quarter of the box font's average character width
// across, an eighth of its height down.
struct DialogTemplate
{
    struct Control
    {
        enum class Kind { Text, CentredText, Icon, Frame, Button };
        Kind kind = Kind::Text;
        int id = -1;
        int x = 0, y = 0, w = 0, h = 0;
        QString text; // for an icon: the picture resource
    };

    QString name;
    QString caption;
    int x = 0, y = 0, w = 0, h = 0; // position relative to the parent's client area, and size
    std::vector<Control> controls;
};

// The dialog templates of the program, found by name without regard to case.
class DialogTemplates
{
public:
    static Result<DialogTemplates> parse(const QByteArray &json);
    const DialogTemplate *find(const QString &name) const;
    std::vector<QString> names() const;

private:
    std::map<QString, DialogTemplate> m_templates; // keyed by the lower-case name
};

// Builds the box over `parent`: static texts word-wrapped in their controls, the icon, the
// frame and the "OK" button. "OK", Enter, Escape and the close command all close it.
std::unique_ptr<QDialog> buildDialog(const DialogTemplate &dialog, QWidget *parent);

// Runs the box modally: input to the other windows is blocked until it closes.
void runModal(QDialog &dialog);

// Tests receive the box here instead of running it modally.
using ModalHook = std::function<void(QDialog &dialog)>;
void setModalHook(ModalHook hook);

// Whether `text` fits `control` of `dialog` whole, word-wrapped as the box shows it, in the box
// font (the window font).
bool textFitsControl(const DialogTemplate &dialog, const DialogTemplate::Control &control, const QString &text);

// Dialog units to pixels in the font of the box.
int dialogUnitsToPixelsX(const QWidget &box, int units);
int dialogUnitsToPixelsY(const QWidget &box, int units);

} // namespace vl::platform
