#include "platform/picture_output.h"

#include "platform/picture_window.h"

void PictureOutput::Attach(PictureWindow* window)
{
    if (window != window_)
        Detach();
    window_ = window;
    Redraw();
}

void PictureOutput::Detach()
{
    if (window_)
        window_->Clear();
    window_.clear();
}

void PictureOutput::SetGeometry(const PictureGeometry& geometry)
{
    geometry_ = geometry;
    // A paused picture follows a new destination or crop at once.
    if (window_)
        Redraw();
}
