/*
 * Gives the one shared ProgramEvents object, made on first use.
 */
#include "support/ProgramEvents.h"

namespace talvo {

ProgramEvents& Events() {
    static ProgramEvents events;
    return events;
}

} // namespace talvo
