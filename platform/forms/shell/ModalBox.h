// Shows a box modally, placed as every box of the program is: centred, frame
// and all, on the monitor of its owner. While it waits for its answer the
// program's other windows take no input; afterwards the window that was
// active is active again, with the focus on the control that had it.
#pragma once

class QDialog;

namespace forms {

void execModal(QDialog &box);

} // namespace forms
