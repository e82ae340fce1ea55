// A player's check rules (patterns, Test expressions, template fields together, as a
// profile holds them) judging a scanned project; and each value evaluated on its own, as
// a rule's Test would be.
#include "FuzzSetup.h"
#include "ScratchProject.h"
#include "players/Evaluate.h"
#include "players/PlayerProfiles.h"
#include "support/IniDocument.h"

using namespace talvo;

namespace {

const QByteArray kPlayerHead = "[Common]\r\n[Stick]\r\nTitle=Stick\r\nStructure0=Folders\r\n";

void EvaluateEachValue(const QByteArray& profile) {
    IniDocument document;
    document.SetUtf8(profile);
    for (const QString& key : document.SectionKeys(QStringLiteral("Stick"))) {
        try {
            IsTrueText(document.Value(QStringLiteral("Stick"), key));
        } catch (const ExpressionTooDeep&) {
            // an answer the evaluator gives by design
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray profile = kPlayerHead + fuzz::InputBytes(data, size);
    fuzz::WriteFile(MainProfileFile(), profile);
    LoadPlayerProfiles();
    fuzz::ScanScratchProject(QStringLiteral("Stick"), 0);
    EvaluateEachValue(profile);
    return 0;
}
