// The points-file reader: the input is the file that the operator picks in
// the points-file dialog.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzProgram.h"
#include "platform/Guard.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "ui/MainWindow.h"

namespace {

constexpr int kMaxRows = 100;

// Rows count from index 1, so the loop below runs up to and including PocetBoduTab. The bound of
// 100 is required first, for rejected files too, so that the loop never runs past it.
void checkTable()
{
    fuzz::require(!LinSoubor.IsOpen(), "the points file is closed");
    fuzz::require(PocetBoduTab <= kMaxRows, "at most 100 rows");
    // With SouborOK other than 1, what the table holds is left unchecked.
    if (SouborOK != 1)
        return;
    fuzz::require(PocetBoduTab >= 1 && PocetBodu == PocetBoduTab, "a loaded table has its rows counted");
    for (int i = 1; i <= PocetBoduTab; ++i)
        fuzz::require(std::isfinite(TabVstup[i]) && std::isfinite(TabVystup[i]), "loaded rows are finite");
    fuzz::require(std::isfinite(SmerniceTab) && std::isfinite(PosunTab), "the end-point line is finite");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return fuzz::startWithWindows();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    BoxRecorder &boxes = fuzz::windows();
    // The table and the line state are globals, so both are reset before each input; otherwise one
    // file's rows could be judged as the result of the next.
    resetPointsTable();
    resetLinState();
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    boxes.fileAnswers.enqueue(fuzz::writeFile(QStringLiteral("body.txt"), bytes));
    guarded([] { Form1->vyber_souboru(); });
    fuzz::require(boxes.errors().isEmpty(), "no error escapes the reader");
    checkTable();
    return 0;
}
