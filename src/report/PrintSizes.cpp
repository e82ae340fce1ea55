/*
 * Maps each print size to its layout; FullPage, and any value outside the enum, falls through to
 * the zero-width layout that stands for the printable page width.
 */
#include "report/PrintSizes.h"

namespace talvo {

PrintSizeLayout LayoutOf(PrintSize size) {
    switch (size) {
    case PrintSize::Narrow:
        return {900, 50, 9, 8};
    case PrintSize::Medium:
        return {1200, 70, 11, 9};
    case PrintSize::FullPage:
        break;
    }
    return {0, 100, 13, 10};
}

} // namespace talvo
