/*
 * Registers a callback that posts the silent-beep notice in the given status bar.
 */
#include "app/SilentBeepNotice.h"

#include "desktop/StatusNotice.h"
#include "devices/Beep.h"

#include <QPointer>
#include <QStatusBar>

const char* const silentBeepNoticeText = "音を鳴らせないため、不正解の音は出ません";

void noticeSilentBeepsIn(QStatusBar* statusBar)
{
    // The QPointer turns null if the bar is destroyed first, so a late call posts nothing.
    setSilentBeepNotice([bar = QPointer<QStatusBar>(statusBar)] {
        if (bar)
            statusnotice::post(*bar, QString::fromUtf8(silentBeepNoticeText));
    });
}
