/*
 * Paginates a text document for a paint device and paints it page by page with a footer.
 * PrintPages first fixes the device and page size, since block positions depend on both, then lets
 * KeepGroupsTogether add page breaks, and only then counts pages. The document passed in is
 * altered: its page size and added breaks remain after the call.
 */
#include "ui/toolkit/PagedText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace toolkit {

namespace {

int PageOf(qreal y, qreal pageHeight)
{
    return static_cast<int>(y / pageHeight);
}

// Groups are taken in order, as each page break moves the ones after it.
void KeepGroupsTogether(QTextDocument& document, qreal pageHeight)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QVariant until = block.blockFormat().property(KeepTogetherUntil);
        if (!until.isValid())
            continue;
        const QRectF first = layout->blockBoundingRect(block);
        const QRectF last = layout->blockBoundingRect(document.findBlock(until.toInt()));
        // The bottom edge is exclusive, hence the 1: with pages 1000 high, a group from 900 to
        // 1000 ends at 999, still on page 0.
        const bool split = PageOf(first.top(), pageHeight) != PageOf(last.bottom() - 1, pageHeight);
        // A group taller than a page would be split anyway, so it gets no break.
        if (!split || last.bottom() - first.top() > pageHeight)
            continue;
        // Starting from the block's own format keeps its other properties, as setBlockFormat
        // replaces the whole format.
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
    }
}

}  // namespace

bool PrintPages(QTextDocument& document, QPagedPaintDevice& device, const QFont& footerFont,
                const PageFooter& footer)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter's origin is the top left of the printable area.
    const QFontMetricsF metrics(footerFont, &device);
    // Two lines are reserved and the text sits at the bottom, leaving a gap below the body.
    const qreal footerHeight = 2 * metrics.height();
    const qreal width = device.width();
    const qreal pageHeight = device.height() - footerHeight;
    document.documentLayout()->setPaintDevice(&device);
    document.setPageSize({width, pageHeight});
    KeepGroupsTogether(document, pageHeight);

    const int pages = document.pageCount();
    for (int page = 0; page < pages; ++page) {
        // The device already has its first page once painting begins.
        if (page > 0)
            device.newPage();
        painter.save();
        // For page 2 at height 1000 the origin moves up by 2000, so document rows 2000 to 3000
        // land at 0 to 1000. Restoring afterwards lets the footer use page coordinates.
        painter.translate(0, -page * pageHeight);
        document.drawContents(&painter, QRectF(0, page * pageHeight, width, pageHeight));
        painter.restore();
        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, pageHeight, width, footerHeight), Qt::AlignHCenter | Qt::AlignBottom,
                         footer(page + 1, pages));
    }
    return painter.end();
}

}  // namespace toolkit
