#pragma once
// Utf16: conversion between UTF-8 (our strings) and UTF-16 (Java's strings)
// for every Unicode character, supplementary ones as surrogate pairs. Bytes
// that are not well-formed UTF-8 and unpaired surrogates become U+FFFD, so
// the result is always well formed.

#include <string>
#include <string_view>

namespace eng {

class Utf16 {
public:
    static std::u16string fromUtf8(std::string_view utf8);
    static std::string toUtf8(std::u16string_view utf16);
};

}  // namespace eng
