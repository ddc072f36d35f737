# Sourced after xsession.sh by the scripts that drive the built program's main window on a
# private X server with no window manager: the program started in the current folder, its main
# window found, and lists chosen by name in the open dialog, as a user chooses them.

# Starts PROGRAM (further arguments are its environment, VAR=VALUE) in the current folder, as a
# learner who has chosen lists before, so that the open dialog starts there; waits for its main
# window. Leaves the program's pid in $app_pid, its main window in $window and the window's
# place on the screen in $X and $Y.
start_program()
{
    local program=$1
    shift
    learner_has_chosen_lists "$PWD"
    start_tracked env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 "$@" "$program"
    app_pid=${started_pids[-1]}
    wait_until main_window
    window=$(main_window)
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

main_window() { xdotool search --onlyvisible --name '英単語学習' | head -1; }
# With no window manager nobody hands a window the focus back when a dialog above it closes
# (keys then go to whatever lies under the pointer); the script gives it, as a click would.
focus_main() { xdotool windowfocus --sync "$window"; }
open_dialog() { xdotool search --onlyvisible --name '^開く$' | head -1; }
open_dialog_focused() { has_focus "$(open_dialog)"; }
caption_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }

# Chooses the file of that name in the current folder through the open dialog of 和→英, the
# third picture button, and waits until the main window's caption names it.
choose_file()
{
    xdotool mousemove $((X + 285)) $((Y + 13)) click 1
    wait_until open_dialog_focused
    xdotool type --delay 30 "$1"
    xdotool key Return
    wait_until caption_is "$PWD/$1"
}

# The same for a list that drills: the main window gets the keys for its answers.
choose_list()
{
    choose_file "$1"
    focus_main
}

answer()
{
    xdotool type --delay 30 "$1"
    xdotool key Return
}
