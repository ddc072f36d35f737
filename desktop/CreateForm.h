// Creates a window into its global reference. The reference is assigned before the window is
// constructed, so the window's creation handler can already reach itself through its global;
// if construction fails the reference is cleared again.
#pragma once

#include <new>

template <class Form> void createForm(Form*& reference)
{
    void* memory = ::operator new(sizeof(Form));
    reference = static_cast<Form*>(memory);
    try {
        new (memory) Form();
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
}
