#pragma once
// Messages and questions on a terminal: errors and warnings go to stderr; a question is
// answered as the operator said on the command line (--yes/--no), else asked on the
// terminal, else refused. The tool never guesses an answer.
#include "support/MessageDialogs.h"

namespace talvo::cli {

enum class PresetAnswer { None, Yes, No };

class ConsoleDialogs : public MessageDialogService {
public:
    explicit ConsoleDialogs(PresetAnswer answer) : answer_(answer) {}
    ModalResult ShowMessageDialog(const QString& text, DialogKind kind,
                                  const QString& caption) override;

private:
    ModalResult AskOnTerminal(const QString& text, DialogKind kind);
    PresetAnswer answer_;
};

} // namespace talvo::cli
