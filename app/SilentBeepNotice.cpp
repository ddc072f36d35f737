#include "app/SilentBeepNotice.h"

#include "devices/Beep.h"

#include <QPointer>
#include <QStatusBar>

const char* const silentBeepNoticeText = "音を鳴らせないため、不正解の音は出ません";

void noticeSilentBeepsIn(QStatusBar* statusBar)
{
    // Kept until the next hint replaces it, as any status bar text is.
    setSilentBeepNotice([bar = QPointer<QStatusBar>(statusBar)] {
        if (bar)
            bar->showMessage(QString::fromUtf8(silentBeepNoticeText));
    });
}
