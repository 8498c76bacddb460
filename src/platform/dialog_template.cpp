/*
 * Turns JSON into dialog templates, builds a Qt dialog from one and runs it. parse fills a map
 * keyed by lower-case name, find hands out a template from it, buildDialog converts its dialog
 * units to pixels and creates the widgets, and runModal shows the dialog or gives it to the hook.
 * Control areas come from the font's measures alone, so textFitsControl can judge a text without
 * building a box. The hook is one state shared by the whole process.
 */
#include "platform/dialog_template.h"

#include "platform/font.h"
#include "platform/picture.h"

#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace vl::platform {
namespace {

using Kind = DialogTemplate::Control::Kind;

// Matches the exact spelling, unlike the lookup of templates; an unknown name gives nothing, which
// parse turns into a failure.
std::optional<Kind> kindOf(const QString &name)
{
    static const std::map<QString, Kind> kinds{{"text", Kind::Text},
                                               {"centred", Kind::CentredText},
                                               {"icon", Kind::Icon},
                                               {"frame", Kind::Frame},
                                               {"button", Kind::Button}};
    const auto it = kinds.find(name);
    return it == kinds.end() ? std::nullopt : std::optional(it->second);
}

// Every key that closes the box closes it the same way.
class TemplateDialog final : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        // QDialog alone would reject on Escape; accepting here gives Escape the same result code
        // as Enter and the button.
        case Qt::Key_Escape:
            accept();
            return;
        default:
            QDialog::keyPressEvent(event);
        }
    }
};

ModalHook &modalHook()
{
    static ModalHook hook;
    return hook;
}

} // namespace

Result<DialogTemplates> DialogTemplates::parse(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject())
        return Failure{parseError.errorString()};
    DialogTemplates result;
    const QJsonObject all = document.object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        // A missing or mistyped number reads as 0 and a missing text as empty, so past the check
        // of the top level only a control's kind can fail the parse. One bad control fails the
        // whole set.
        const QJsonObject box = it.value().toObject();
        DialogTemplate dialog{
            it.key(), box["caption"].toString(), box["x"].toInt(), box["y"].toInt(), box["w"].toInt(), box["h"].toInt(),
            {}};
        for (const auto &value : box["controls"].toArray()) {
            const QJsonObject c = value.toObject();
            const std::optional<Kind> kind = kindOf(c["kind"].toString());
            if (!kind)
                return Failure{QStringLiteral("template %1 has a control of no known kind").arg(it.key())};
            // A control without an id gets -1, and buildDialog then sets no controlId on its
            // widget.
            dialog.controls.push_back({*kind, c["id"].toInt(-1), c["x"].toInt(), c["y"].toInt(), c["w"].toInt(),
                                       c["h"].toInt(), c["text"].toString()});
        }
        // emplace keeps the entry already there, so of two names that differ only in case the
        // first one read stays.
        result.m_templates.emplace(it.key().toLower(), std::move(dialog));
    }
    return result;
}

std::vector<QString> DialogTemplates::names() const
{
    // The names keep their original spelling but come in the order of the lower-case keys.
    std::vector<QString> names;
    for (const auto &[key, dialog] : m_templates)
        names.push_back(dialog.name);
    return names;
}

// The pointer leads into the map: it holds only as long as this object lives and keeps the entry.
// An unknown name gives null.
const DialogTemplate *DialogTemplates::find(const QString &name) const
{
    const auto it = m_templates.find(name.toLower());
    return it == m_templates.end() ? nullptr : &it->second;
}

// The average width of the 52 letters, rounded up, as the dialog unit is usually measured;
// the font's own average width runs narrower than the texts the templates were made for.
int baseCharWidth(const QFont &font)
{
    const int letters =
        QFontMetrics(font).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing by 26 gives twice the average width, so adding 1 before halving rounds a half up:
    // 390 pixels give 15, then 8, while 364 give 14, then 7.
    return (letters / 26 + 1) / 2;
}

int dialogUnitsToPixelsX(const QWidget &box, int units)
{
    // Multiplied before the division, so that the fraction is lost only once: 50 units at a width
    // of 7 give 350 / 4 = 87 pixels.
    return units * baseCharWidth(box.font()) / 4;
}

int dialogUnitsToPixelsY(const QWidget &box, int units)
{
    return units * QFontMetrics(box.font()).height() / 8;
}

namespace {

// Where a control stands in the box, in pixels of the box font. A few controls reach past the
// box's right edge; they end just inside it, so that no text is cut by the frame.
QRect controlArea(const DialogTemplate &t, const DialogTemplate::Control &c, const QFont &font)
{
    const int unitX = baseCharWidth(font), unitY = QFontMetrics(font).height();
    // The width is cut in dialog units, before the conversion: in a box 200 wide, a control at 150
    // with width 60 keeps 200 - 150 - 2 = 48.
    return QRect(c.x * unitX / 4, c.y * unitY / 8, std::min(c.w, t.w - c.x - 2) * unitX / 4, c.h * unitY / 8);
}

} // namespace

bool textFitsControl(const DialogTemplate &dialog, const DialogTemplate::Control &control, const QString &text)
{
    const QFont &font = windowFont();
    const QRect area = controlArea(dialog, control, font);
    // The alignment and the word wrap must match those buildDialog gives its labels, or the
    // measure would not be that of the text shown.
    const int alignment = control.kind == DialogTemplate::Control::Kind::Text ? Qt::AlignLeft : Qt::AlignHCenter;
    // The height of 65536 leaves the wrapped text room to grow, so the result shows how much it
    // needs. A single word too wide to wrap shows in the width instead.
    const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, area.width(), 1 << 16),
                                                         alignment | Qt::AlignTop | Qt::TextWordWrap, text);
    return needed.width() <= area.width() && needed.height() <= area.height();
}

std::unique_ptr<QDialog> buildDialog(const DialogTemplate &t, QWidget *parent)
{
    // CustomizeWindowHint switches off the default decorations, so only the title, the system menu
    // and the close button named here are asked for.
    auto dialog = std::make_unique<TemplateDialog>(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                               | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setObjectName(t.name);
    dialog->setWindowTitle(t.caption);
    // Set before px and py are used, as both measure the dialog's own font.
    dialog->setFont(windowFont());
    const auto px = [&](int units) { return dialogUnitsToPixelsX(*dialog, units); };
    const auto py = [&](int units) { return dialogUnitsToPixelsY(*dialog, units); };
    dialog->setFixedSize(px(t.w), py(t.h));
    // The template's position counts from the parent's client area, while a top-level window moves
    // in screen coordinates. Without a parent no position is set.
    if (parent)
        dialog->move(parent->mapToGlobal(QPoint(px(t.x), py(t.y))));

    for (const DialogTemplate::Control &c : t.controls) {
        QRect area = controlArea(t, c, dialog->font());
        QWidget *widget = nullptr;
        switch (c.kind) {
        case Kind::Text:
        case Kind::CentredText: {
            // Each control is made as a child of the dialog, which deletes it; the raw pointers
            // here own nothing.
            auto *label = new QLabel(c.text, dialog.get());
            label->setWordWrap(true);
            label->setAlignment((c.kind == Kind::Text ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
            widget = label;
            break;
        }
        case Kind::Icon: {
            auto *label = new QLabel(dialog.get());
            const QPixmap icon = QPixmap::fromImage(Picture::load(c.text).image());
            label->setPixmap(icon);
            label->setObjectName(QStringLiteral("icon"));
            area.setSize(area.size().expandedTo(icon.size())); // an icon keeps its size
            widget = label;
            break;
        }
        case Kind::Frame: {
            auto *frame = new QFrame(dialog.get());
            frame->setObjectName(QStringLiteral("frame"));
            frame->setStyleSheet(QStringLiteral("QFrame#frame { border: 1px solid black; }"));
            widget = frame;
            break;
        }
        case Kind::Button: {
            auto *button = new QPushButton(c.text, dialog.get());
            // Without autoDefault the button leaves Enter to the dialog, whose keyPressEvent
            // accepts it.
            button->setAutoDefault(false);
            QObject::connect(button, &QPushButton::clicked, dialog.get(), &QDialog::accept);
            widget = button;
            break;
        }
        }
        widget->setGeometry(area);
        if (c.id >= 0)
            widget->setProperty("controlId", c.id);
    }
    return dialog;
}

void runModal(QDialog &dialog)
{
    // Set ahead of the hook, so that a hook receives the box with the same modality as exec()
    // would.
    dialog.setWindowModality(Qt::ApplicationModal);
    if (modalHook()) {
        modalHook()(dialog);
        return;
    }
    dialog.exec();
}

void setModalHook(ModalHook hook)
{
    // An empty hook makes runModal use exec() again.
    modalHook() = std::move(hook);
}

} // namespace vl::platform
