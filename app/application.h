#pragma once

class QApplication;

// Settings the window relies on, for the program and its tests alike.
void prepareApplication(QApplication& app);
