#pragma once

// Fills Qt's font database on a thread of its own: fontconfig reads its
// configuration and lists the installed fonts, several milliseconds that the
// user-interface thread spends meanwhile building the window. The first font
// the window measures waits for the rest of the fill, as Qt guards its font
// database with a lock.
//
// Fontconfig reads the environment and the locale, so the fill starts only
// once the application exists (Qt has then taken the launcher's start-up id
// out of the environment) and the locale is set.

#include <thread>

namespace mubo::qt {

class FontDatabaseWarmup {
public:
    FontDatabaseWarmup();
    ~FontDatabaseWarmup();
    FontDatabaseWarmup(const FontDatabaseWarmup&) = delete;
    FontDatabaseWarmup& operator=(const FontDatabaseWarmup&) = delete;

    // Returns once the database is filled.
    void wait();

private:
    std::thread thread_;
};

} // namespace mubo::qt
