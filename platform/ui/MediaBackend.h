#pragma once

// Chooses Qt Multimedia's GStreamer backend unless the environment already
// names one. Must run before the application object is created: the backend
// is picked once, on first use. The other backend shipped with Qt here
// crashes when an audio output is attached on a machine without a sound device.
void preferGStreamerBackend();
