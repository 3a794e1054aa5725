#include "ui/Startup.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>

#include "core/Fpu.h"
#include "core/NumberText.h"
#include "ui/files/SystemFileCommands.h"
#include "ui/ladder/LadderWindow.h"
#include "ui/report/ReportCommands.h"
#include "ui/session/LabSession.h"
#include "ui/steps/StepsWindow.h"
#include "ui/windows/FormParts.h"
#include "ui/windows/SystemGridAdapter.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Unit3.h"
#include "ui/windows/Unit4.h"
#include "ui/windows/Unit5.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/QtTexts.h"

// The pictures are compiled into a static library where nothing refers to their table, so the
// linker would leave them out. This unit is in every program that starts the windows, the tests
// included, and registers them as it loads.
static void RegisterPictures()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

const bool PicturesRegistered = (RegisterPictures(), true);

void ReadDecimalMark()
{
    SetDecimalMarkFrom(QLocale::system().decimalPoint().toStdString());
}

}  // namespace

void StartArithmetic()
{
    Fpu::Reset();
    ReadDecimalMark();
    if (auto* app = qobject_cast<toolkit::Application*>(QCoreApplication::instance()))
        QObject::connect(app, &toolkit::Application::SystemLocaleChanged, app, &ReadDecimalMark);
}

std::unique_ptr<TForm1> CreateSolvingWindows()
{
    auto* session = new LabSession;
    std::unique_ptr<TForm1> main(new TForm1(*session));
    session->setParent(main.get());
    session->ReadsFrom(std::make_unique<SystemGridAdapter>(*main->StringGrid2));
    auto* errors = new TForm2(*session, main->MinimumWidth());
    auto* refinement = new TForm3(*session);
    main->ErrorsWindow = errors;
    main->RefinementWindow = refinement;
    errors->ShownBy = main->SpeedButton1;
    refinement->ShownBy = main->SpeedButton2;

    auto* reports = new ReportCommands(main.get(), *session);
    reports->Sources = {[form = main.get()] { return form->LastMessage().text; },
                        [form = main.get()] { return form->LastMessage().reset; }, errors->Chart1, refinement->Chart1};
    main->Reports = reports;
    main->ShowSteps = TStepsWindow::NewEntry(main.get(), *session);
    main->addAction(main->ShowSteps);
    QAction* showLadder = TLadderWindow::NewEntry(main.get(), *session);
    main->addAction(showLadder);
    for (toolkit::StringGrid* grid : {main->StringGrid1, main->StringGrid2, errors->StringGrid1}) {
        reports->OfferIn(grid);
        grid->addAction(main->ShowSteps);
        grid->addAction(showLadder);
    }
    // The round of pivot golf is played on systems from the same menu as the other examples.
    QMenu* examples = main->Examples->menu();
    examples->addSeparator();
    examples->addAction(TStepsWindow::NewRoundEntry(
        main.get(), *session, [form = main.get()](const ClassicSystem& system) { form->FillSystem(system); }));
    reports->OfferInChart(errors->Chart1, QStringLiteral("Погрешности"));
    reports->OfferInChart(refinement->Chart1, QStringLiteral("Уточнение"));
    new SystemFileCommands(main.get(), *session);
    return main;
}

std::unique_ptr<TForm1> CreateForms()
{
    std::unique_ptr<TForm1> main = CreateSolvingWindows();
    main->AboutBox = new TForm4;
    new TForm5;
    return main;
}

std::unique_ptr<TForm1> StartWindows()
{
    StartArithmetic();
    // What no window gives a font of its own (menus, tooltips, message boxes) takes the main
    // window's. Qt also lays out every new line edit in this font before its own, so another
    // font here would be loaded at the start only for that.
    QApplication::setFont(toolkit::WindowFont(11));
    QApplication::setWindowIcon(PictureIcon(QStringLiteral(":/pictures/icon.png")));
    toolkit::UseQtTextsFromFirstMenu(QStringLiteral("ru"));
    return CreateForms();
}

int RunProgram(const QStringList& arguments)
{
    const std::unique_ptr<TForm1> main = StartWindows();
    Form5->exec();
    main->show();
    if (!arguments.isEmpty())
        main->findChild<SystemFileCommands*>()->Open(arguments.constFirst());
    return QApplication::exec();
}
