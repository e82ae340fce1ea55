#include "project/OpenProjects.h"

namespace talvo {

QList<TTalvoProject*>& OpenProjects() {
    static QList<TTalvoProject*> projects;
    return projects;
}

} // namespace talvo
