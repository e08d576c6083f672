/*
 * Checks the conversions between Windows-1252 and UTF-8 in both directions, and the reader that
 * accepts a mixture of the two.
 */
#include "platform/ini/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, EveryByteOfTheCodePageSurvivesTheRoundTrip) {
    std::string todos;
    for (int b = 0; b < 256; ++b) todos += char(b);
    const std::string utf8 = codepage::Cp1252ToUtf8(todos);
    EXPECT_EQ(codepage::Utf8ToCp1252(utf8), todos);
    // In ascending order no lead byte is followed by a continuation byte (C2 is followed by C3),
    // so the bytes above 7F are read as the code page.
    EXPECT_EQ(codepage::Utf8OrCp1252ToUtf8(todos), utf8);
    // Byte 81 has no character in the code page; mapping it to U+0081 keeps the round trip
    // reversible.
    EXPECT_EQ(codepage::Cp1252ToUtf8("\x80\x87\xE7\x81"), "€‡ç\xC2\x81");
}

TEST(CodePage, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    struct Caso {
        const char *utf8, *cp1252;
    } casos[] = {
        {"ação", "a\xE7\xE3o"},  {"ā ∑ 😀", "? ? ?"},  // outside the code page, one "?" per character
        {"a\xC3", "a?"},                              // a cut sequence
        {"\xC0\xAF", "??"},                           // an overlong form
        {"\xED\xA0\x80", "???"},                      // a surrogate
    };
    for (const Caso& c : casos) EXPECT_EQ(codepage::Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

TEST(CodePage, MixedTextKeepsValidUtf8AndReadsOtherBytesAsTheCodePage) {
    EXPECT_EQ(codepage::Utf8OrCp1252ToUtf8("a\xC3\xA7\xC3\xA3o / a\xE7\xE3o"), "ação / ação");
    EXPECT_EQ(codepage::Utf8OrCp1252ToUtf8("\xC0\xAF"), "À¯");
}

}  // namespace
