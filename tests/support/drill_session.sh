# Sourced after xsession.sh: drives the built program through a 和→英 drill of a one-pair word
# list (apple / りんご) on the private X server, with the keyboard and mouse as a user does.

# Starts PROGRAM in FOLDER (with any further arguments as its environment, VAR=VALUE), waits for
# its main window and opens FOLDER/words.txt through the 和→英 button and the open dialog.
# Leaves the program's pid in $drill_pid and its main window in $drill_window.
start_drill()
{
    local folder=$1 program=$2
    shift 2
    printf 'apple\r\nりんご\r\n' | iconv -f UTF-8 -t CP932 >"$folder/words.txt"
    # The open dialog starts in the program's working folder.
    learner_has_chosen_lists "$folder"
    pushd "$folder" >/dev/null
    start_tracked env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 "$@" "$program"
    drill_pid=${started_pids[-1]}
    popd >/dev/null

    wait_until drill_main_window
    drill_window=$(drill_main_window)
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$drill_window")"
    xdotool mousemove $((X + 285)) $((Y + 13)) click 1
    wait_until drill_open_dialog
    # Keys go where the focus is: a dialog only just shown may not have it yet.
    wait_until drill_open_dialog_focused
    xdotool type --delay 30 'words.txt'
    xdotool key Return
    wait_until drill_caption_is "$folder/words.txt"
    # With no window manager nobody hands the main window the focus back when the dialog
    # closes; the script gives it, as a click would.
    xdotool windowfocus --sync "$drill_window"
}

drill_main_window() { xdotool search --onlyvisible --name '英単語学習' | head -1; }
drill_open_dialog() { xdotool search --onlyvisible --name '^開く$' | head -1; }
drill_open_dialog_focused() { has_focus "$(drill_open_dialog)"; }
drill_caption_is() { [ "$(xdotool getwindowname "$drill_window")" = "$1" ]; }

# Types an answer into the answer box and judges it with Enter.
drill_answer()
{
    xdotool type --delay 30 "$1"
    xdotool key Return
}

# The retry question, shown after a drill with misses, stands at 400, 440 on the screen.
drill_retry_question()
{
    local w
    for w in $(xdotool search --onlyvisible --name ''); do
        xdotool getwindowgeometry "$w" | grep -q 'Position: 400,440' && return 0
    done
    return 1
}

# Declines the retry question and ends the program with Alt+X; it must end with status 0.
end_drill()
{
    xdotool key Escape
    wait_until drill_no_retry_question
    # With no window manager nobody hands the window the input focus that its Alt keys need.
    xdotool windowfocus --sync "$drill_window"
    xdotool key alt+x
    wait_for_exit "$drill_pid" 10 || fail "Alt+X did not end the program"
    [ "$ended_status" = 0 ] || fail "the program ended with status $ended_status"
}
drill_no_retry_question() { ! drill_retry_question; }
