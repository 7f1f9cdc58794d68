/*
 * Gives names to the numeric keys of the string table, so that title code asks for a text by its
 * purpose; being inline constants, they can be included in many source files without clashing.
 */
#pragma once

// The string ids of the title sequence.
namespace TitleTexts
{
inline constexpr int kWarning = 108;
inline constexpr int kViewNotice = 164;
inline constexpr int kUpdateTitle = 169;
inline constexpr int kCheckingData = 294;
inline constexpr int kDownloading = 348;
inline constexpr int kUpdateNeeded = 2002;
inline constexpr int kConnecting = 2004;
inline constexpr int kSigningIn = 2011;
inline constexpr int kSignInFailed = 2012;
inline constexpr int kMaintenance = 2026;
inline constexpr int kGeneralError = 2033;
inline constexpr int kRetry = 3066;
inline constexpr int kEntering = 700123;
inline constexpr int kUnreachable = 700168;
} // namespace TitleTexts
