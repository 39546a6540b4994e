#include "shell/form1.h"

#include "shell/data_files.h"

namespace mubo {

namespace {

const char* const kWrongPlayerPath =
    "The Path specified for winamp is wrong. Please change the path or disable 'Play with winamp' in preferences";

// The external player gets its program path and one argument, never a shell
// command line, so spaces and shell characters in either path do no harm. A
// missing "path.kel", a missing program file and one that will not start all
// get the same message.
void launchPlayer(Form1& f, const std::string& program, const std::string& launchedAs, const std::string& argument)
{
    if (f.os.fs.exists(program) && f.os.launcher.launch({launchedAs, argument}, WindowStyle::MinimizedFocus)) return;
    f.os.dialogs.message(kWrongPlayerPath);
}

} // namespace

// The program is looked up anew at every hand-off: the user may have changed
// "path.kel" since the last one.
void Form1::playlistHandoff()
{
    const std::string program = playerProgram().value_or(std::string());
    launchPlayer(*this, program, program, joinPath(os.fs.shortPath(appFolder), kTemporaryPlaylist));
}

void Form1::songHandoff(const std::string& song)
{
    // "-x.mp3" would reach the player as an option, not as a song.
    if (!isAbsolutePath(song)) {
        os.dialogs.message("Mubo did not hand " + song + " to winamp: a song's path must start at a drive's root.");
        return;
    }
    const std::string program = playerProgram().value_or(std::string());
    launchPlayer(*this, program, os.fs.shortPath(program), os.fs.shortPath(song));
}

} // namespace mubo
