#pragma once

// Accessible interfaces for widgets whose own Qt interface says the wrong
// thing: option buttons, which leave their group to the model and so look
// like check boxes to Qt, and a status line that tells of what happens.

class QWidget;

namespace mubo::qt {

// Installs the interfaces once; the front end calls it when it starts.
void installAccessibleFaces();
// The label is a live status: assistive technology hears its changes.
void markLiveStatus(QWidget* label);

} // namespace mubo::qt
