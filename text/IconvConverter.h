// One direction of a glibc iconv conversion, opened once per thread by its user.
#pragma once

#include <iconv.h>
#include <stdexcept>
#include <string>

class IconvConverter
{
public:
    IconvConverter(const char* to, const char* from) : handle(iconv_open(to, from))
    {
        if (handle == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv: no conversion from ") + from + " to " +
                                     to);
    }
    ~IconvConverter() { iconv_close(handle); }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // Converts as much as possible; returns the number of input bytes left unconverted.
    size_t run(const char*& in, size_t& inLeft, char*& out, size_t& outLeft)
    {
        return iconv(handle, const_cast<char**>(&in), &inLeft, &out, &outLeft);
    }
    void reset() { iconv(handle, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t handle;
};
