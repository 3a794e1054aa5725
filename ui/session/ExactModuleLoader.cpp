#include "ui/session/ExactModuleLoader.h"

#include <QCoreApplication>
#include <QLibrary>

#include "core/NumberText.h"
#include "module/ExactModule.h"

namespace ExactModuleLoader {

namespace {

struct Loaded {
    const exact::ExactModule* functions = nullptr;
    std::string failure;
};

const Loaded& Module()
{
    // Runs once: a failed load is kept too, so a module put in place later is not found until the
    // program restarts.
    static const Loaded loaded = [] {
        // QLibrary's destructor does not unload the library, so the table stays valid after this
        // local is gone.
        QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/exact.so"));
        const auto entry = reinterpret_cast<exact::ExactModuleEntryFunction>(library.resolve(exact::ExactModuleEntry));
        if (entry == nullptr)
            return Loaded{nullptr, "Точная арифметика недоступна: " + library.errorString().toStdString()};
        return Loaded{entry(), {}};
    }();
    return loaded;
}

}  // namespace

exact::ExactAnswer ExplainSolve(int n, const std::vector<std::string>& cells, const TVector* published,
                                const TVector* firstSolve)
{
    const Loaded& module = Module();
    if (module.functions == nullptr) {
        exact::ExactAnswer missing;
        missing.verdict = module.failure;
        return missing;
    }
    return module.functions->explainSolve(DecimalMark, n, cells, published, firstSolve);
}

std::string ExplainReading(int n, const std::vector<std::string>& cells)
{
    const Loaded& module = Module();
    return module.functions == nullptr ? module.failure : module.functions->explainReading(DecimalMark, n, cells);
}

std::unique_ptr<exact::StepTexts> ExplainSteps(const EliminationTrace& trace, const std::vector<std::string>& cells,
                                               std::unique_ptr<exact::StepTexts> earlier)
{
    const Loaded& module = Module();
    return module.functions == nullptr ? nullptr
                                       : module.functions->explainSteps(DecimalMark, trace, cells, std::move(earlier));
}

ladder::Ladder MeasureLadder(int n, const std::vector<std::string>& cells)
{
    const Loaded& module = Module();
    if (module.functions == nullptr) {
        ladder::Ladder missing;
        missing.failure = module.failure;
        return missing;
    }
    return module.functions->measureLadder(DecimalMark, n, cells);
}

ladder::PivotScore ScorePivots(int n, const std::vector<std::string>& cells, const std::vector<PivotCell>& pivots)
{
    const Loaded& module = Module();
    if (module.functions == nullptr) {
        ladder::PivotScore missing;
        missing.failure = module.failure;
        return missing;
    }
    return module.functions->scorePivots(DecimalMark, n, cells, pivots);
}

const std::string& Unavailable()
{
    return Module().failure;
}

}  // namespace ExactModuleLoader
