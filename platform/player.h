#pragma once

#include <functional>
#include <string>

namespace mubo {

// What the desktop's player controls call a song file: its title as the
// lists show it, and its artist.
struct SongName {
    std::string title;
    std::string artist;
};
using SongNamer = std::function<SongName(const std::string& path)>;

// The embedded media player's own operations. Its host properties (visible,
// position, size) live in the PlayerHost control.
class Player {
public:
    virtual ~Player() = default;
    virtual void setFileName(const std::string& path) = 0;
    virtual void stop() = 0;
    virtual void open(const std::string& path) = 0; // starts playing by itself
    virtual double currentPosition() = 0;            // seconds
    virtual double duration() = 0;                   // seconds
    virtual void setSwitch(char which, bool on) = 0; // presentation switches 'A', 'B', 'C'
    virtual void setActivation(bool on) = 0;
    // Raised on the user-interface thread each time a song starts.
    void onNewStream(std::function<void()> handler) { newStream_ = std::move(handler); }

protected:
    void raiseNewStream()
    {
        if (newStream_) newStream_();
    }

private:
    std::function<void()> newStream_;
};

} // namespace mubo
