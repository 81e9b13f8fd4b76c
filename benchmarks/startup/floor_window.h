// The floor's window, made by code that floor_window.cmake writes from the
// calculator's form description at build time.
#pragma once

#include <QFont>
#include <QMargins>
#include <QWidget>

// The calculator's faces at a character height in pixels.
QFont floorFont(int pixelHeight);

// The window's title, place and font, and its controls with theirs; the
// window's stored outer geometry less the frame.
void setUpFloorWindow(QWidget &window, const QMargins &frame);
