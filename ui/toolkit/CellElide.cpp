#include "ui/toolkit/CellElide.h"

#include <algorithm>

namespace toolkit {

namespace {

const QChar Ellipsis(0x2026);

// No exponent the program writes or reads has more digits than this.
constexpr int LongestExponent = 6;

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Where "E-38" begins, or -1; the part before it must not be empty.
qsizetype ExponentStart(const QString& text)
{
    qsizetype at = text.size();
    while (at > 0 && IsDigit(text[at - 1]) && text.size() - at < LongestExponent)
        --at;
    if (at == text.size())
        return -1;
    if (at > 0 && (text[at - 1] == u'-' || text[at - 1] == u'+'))
        --at;
    if (at > 1 && (text[at - 1] == u'E' || text[at - 1] == u'e'))
        return at - 1;
    return -1;
}

// A decimal mark right before the "…" says nothing and costs a glyph.
QString Head(const QString& digits, qsizetype count)
{
    QString head = digits.left(count);
    if (!head.isEmpty() && (head.back() == u',' || head.back() == u'.'))
        head.chop(1);
    return head;
}

}  // namespace

QString ElideCellText(const QString& text, const QFontMetrics& metrics, int width)
{
    // No glyph is narrower than a pixel, so a text longer than the width in pixels
    // cannot fit, and measuring a megabyte pasted by mistake is not needed to know it.
    if (text.size() <= width && metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype signLength = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    const qsizetype exponent = ExponentStart(text);
    const QString sign = text.left(signLength);
    const QString tail = exponent < 0 ? QString() : text.mid(exponent);
    const QString digits = text.mid(signLength, (exponent < 0 ? text.size() : exponent) - signLength);

    auto shown = [&](qsizetype count) { return sign + Head(digits, count) + Ellipsis + tail; };
    qsizetype fits = 0;
    qsizetype tooMany = std::min<qsizetype>(digits.size(), width) + 1;
    while (tooMany - fits > 1) {
        const qsizetype middle = (fits + tooMany) / 2;
        if (metrics.horizontalAdvance(shown(middle)) <= width)
            fits = middle;
        else
            tooMany = middle;
    }
    return shown(fits);
}

}  // namespace toolkit
