#include "ui/toolkit/ReadOnlyField.h"

#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace toolkit {

namespace {

// The gap a line edit keeps on each side of its text inside the contents rectangle.
constexpr int TextGap = 2;

}  // namespace

// A new text puts the cursor after its end, which would scroll a number that
// does not fit out of sight by its sign and leading digits.
ReadOnlyField::ReadOnlyField(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, [this] { setCursorPosition(0); });
}

bool ReadOnlyField::CutsText() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    return fontMetrics().horizontalAdvance(text()) > contents.width() - 2 * TextGap;
}

void ReadOnlyField::SetNote(const QString& note)
{
    note_ = note;
}

// The whole text as a tooltip only where the field cuts it, and the note.
bool ReadOnlyField::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QLineEdit::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    QStringList lines;
    if (CutsText())
        lines << text();
    if (!note_.isEmpty())
        lines << note_;
    if (lines.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), lines.join(u'\n'), this);
    return true;
}

}  // namespace toolkit
