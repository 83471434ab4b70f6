#pragma once

#include "platform/embedded_video.h"
#include "platform/picture_output.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

// The engine's own video output draws the picture into a window of ours on
// its own threads (see EmbeddedVideo); nothing is rendered on the GUI
// thread.
class EngineWindowOutput : public PictureOutput {
public:
    // None where there is no X server to make the window on.
    static std::unique_ptr<EngineWindowOutput> Create();
    ~EngineWindowOutput() override;

    // What the engine is started with: the window it draws into and the
    // output driver for this display.
    std::int64_t Surface() const { return video_.Surface(); }
    std::string Driver() const { return video_.OutputForDisplay(); }

    void Attach(PictureWindow* window) override;
    void Detach() override;
    // The layout takes the picture from its window and most often gives it
    // straight back; the picture stays in it until anything else comes.
    void Release() override;
    void Settle() override;
    void FileOpened() override;
    bool DrawsItself() const override { return true; }

protected:
    void Redraw() override;

private:
    EngineWindowOutput() = default;

    EmbeddedVideo video_;
    QObject queue_; // what waits for the event loop to come round
    // Given up by Release(); the engine's picture is still in it.
    bool releasePending_ = false;
    QPointer<PictureWindow> letGo_;
    // The file's first frame was drawn while the engine's picture was parked.
    bool firstFrameParked_ = false;
};
