/*
 * Puts a chart into a text document as a single object character whose format carries the chart's
 * pointer and its layout size. When the document is laid out or painted, Qt calls the registered
 * drawer, which reads both back from the format. The pointer is a plain one, so the chart has to
 * exist whenever the document is painted.
 */
#include "ui/toolkit/ChartInText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

#include "ui/toolkit/LineChart.h"
#include "ui/toolkit/LinesChart.h"

namespace toolkit {

namespace {

constexpr int ChartObject = QTextFormat::UserObject + 1;
constexpr int ChartProperty = QTextFormat::UserProperty + 1;
constexpr int LayoutSizeProperty = QTextFormat::UserProperty + 2;

class ChartDrawer : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit ChartDrawer(QObject* parent) : QObject(parent) {}

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override
    {
        const QSizeF layout = format.property(LayoutSizeProperty).toSizeF();
        const qreal width = document->pageSize().width() - 2 * document->documentMargin();
        // On a page 608 wide with margins of 4 the chart is 600 wide; a layout size of 800 by 400
        // then makes it 300 high. The document needs its page size before it is laid out.
        return {width, width * layout.height() / layout.width()};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) override
    {
        QObject* chart = format.property(ChartProperty).value<QObject*>();
        const QSizeF layoutSize = format.property(LayoutSizeProperty).toSizeF();
        if (auto* line = qobject_cast<LineChart*>(chart))
            line->Render(painter, rect, layoutSize);
        else if (auto* lines = qobject_cast<LinesChart*>(chart))
            lines->Render(painter, rect, layoutSize);
    }
};

void InsertChartObject(QTextCursor& cursor, QObject* chart, const QSizeF& layoutSize)
{
    QTextDocument* document = cursor.document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    // One drawer serves all the charts of a document, since each character's format names its own
    // chart. The document is its parent and deletes it.
    if (layout->handlerForObject(ChartObject) == nullptr)
        layout->registerHandler(ChartObject, new ChartDrawer(document));
    QTextCharFormat format;
    format.setObjectType(ChartObject);
    // Stored as a QObject pointer, the type drawObject asks the variant for.
    format.setProperty(ChartProperty, QVariant::fromValue(chart));
    format.setProperty(LayoutSizeProperty, layoutSize);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

}  // namespace

void InsertChart(QTextCursor& cursor, LineChart* chart, const QSizeF& layoutSize)
{
    InsertChartObject(cursor, chart, layoutSize);
}

void InsertChart(QTextCursor& cursor, LinesChart* chart, const QSizeF& layoutSize)
{
    InsertChartObject(cursor, chart, layoutSize);
}

}  // namespace toolkit

#include "ChartInText.moc"
