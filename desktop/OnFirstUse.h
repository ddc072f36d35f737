// A dialog that is built the first time it is needed. Qt's common dialogs are costly to build (a
// file dialog lists its folder and decodes its icon set, a font dialog lists every face) and most
// runs open few of them, so the window that owns one holds this instead of the dialog itself.
// Once built, the dialog lives as long as its Qt parent and keeps whatever the user left in it,
// exactly as one built at start-up would.
#pragma once

#include <QPointer>
#include <functional>
#include <utility>

template <class Dialog> class OnFirstUse
{
public:
    // build makes the dialog, with its Qt parent as owner, in the state it would have had from
    // start-up; it runs once, at the first use.
    explicit OnFirstUse(std::function<Dialog*()> build) : build(std::move(build)) {}
    OnFirstUse(const OnFirstUse&) = delete;
    OnFirstUse& operator=(const OnFirstUse&) = delete;

    Dialog* get() const
    {
        if (!dialog)
            dialog = build();
        return dialog;
    }
    Dialog* operator->() const { return get(); }
    Dialog& operator*() const { return *get(); }
    operator Dialog*() const { return get(); }

    // The dialog if it has been built; builds nothing.
    Dialog* ifBuilt() const { return dialog; }

private:
    std::function<Dialog*()> build;
    mutable QPointer<Dialog> dialog;
};
