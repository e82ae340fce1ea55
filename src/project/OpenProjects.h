#pragma once
// The projects open in this program, in the order they were opened. The project list
// adds and removes them; titles are made unique against them.
#include <QList>

namespace talvo {

class TTalvoProject;

QList<TTalvoProject*>& OpenProjects();

} // namespace talvo
