#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>
#include <cstring>
#include <ostream>

#include "MainFixture.h"

// Everything the windows show of solving results. A call that fails must leave
// it as it was, so tests take it before and compare after.
struct ShownState {
    QString message;
    QStringList solution;
    QStringList residuals;
    QStringList fields;
    QList<QPointF> errorsChart;
    QList<QPointF> refinementChart;

    bool operator==(const ShownState&) const = default;

    // Row 1 is taken across every column a grid can have, so texts that lie
    // hidden beyond the current size count too.
    static ShownState Take()
    {
        ShownState s;
        s.message = Form1->Label3->text();
        s.solution = WindowsTest::Row(Form1->StringGrid1, 1, 0, MaxUnknowns - 1);
        s.residuals = WindowsTest::Row(Form2->StringGrid1, 1, 0, MaxUnknowns - 1);
        s.fields = {Form1->Edit2->text(), Form2->Edit1->text(), Form2->Edit2->text(),
                    Form3->Edit2->text(), Form3->Edit3->text(), Form3->Edit4->text()};
        for (int i = 0; i < Form2->Series1->Count(); ++i)
            s.errorsChart << Form2->Series1->PointAt(i);
        for (int i = 0; i < Form3->Series1->Count(); ++i)
            s.refinementChart << Form3->Series1->PointAt(i);
        return s;
    }
};

inline void PrintTo(const ShownState& s, std::ostream* out)
{
    *out << s.message.toStdString() << " | " << s.solution.join(' ').toStdString() << " | "
         << s.residuals.join(' ').toStdString() << " | " << s.fields.join(' ').toStdString() << " | "
         << s.errorsChart.size() << " and " << s.refinementChart.size() << " chart points";
}

// The solving state that outlives a call, byte for byte.
struct StoredState {
    TVector x;
    TVector r;
    Float48 avg;
    Float48 max;
    Float48 min;
    Float48 before;
    Float48 after;
    TVector history;

    static StoredState Take()
    {
        return {Last().X, Last().R, Last().AvgError, Last().MaxError, Last().MinError, Last().refinement.before, Last().refinement.after,
                Last().refinement.history};
    }
};

template <class T>
bool SameStore(const T& left, const T& right)
{
    return std::memcmp(&left, &right, sizeof(T)) == 0;
}
