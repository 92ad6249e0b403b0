/*
 * Turns an 8-bit sRGB colour into the CIELAB value seen by a viewer with a chosen kind of vision,
 * and measures how far apart two such values are. A colour passes through ToLinear, Simulate and
 * LinearToLab in that order, which Perceived chains, and DeltaE2000 then compares two results. The
 * order matters because the matrices act on linear light and the clamped output is what gets
 * converted to Lab. No state is kept between calls beyond constant matrices.
 */
#pragma once

// Colour science for checking palettes.
//
// - sRGB (IEC 61966-2-1) to linear RGB and to CIELAB under D65.
// - CIEDE2000 colour difference, following the formulation and test data of
//   Sharma, Wu and Dalal, "The CIEDE2000 color-difference formula:
//   implementation notes, supplementary test data, and mathematical
//   observations" (2005), with kL = kC = kH = 1.
// - Dichromat simulation with the matrices of Machado, Oliveira and
//   Fernandes, "A physiologically-based model for simulation of color vision
//   deficiency" (IEEE TVCG 2009), severity 1.0, applied to linear RGB and
//   clamped to the displayable range.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace art {

struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Lab {
    double L = 0, a = 0, b = 0;
};

using Linear = std::array<double, 3>;
using Matrix3 = std::array<std::array<double, 3>, 3>;

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<Vision, 4> kAllVisions{Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                   Vision::Tritanopia};

inline const char* VisionName(Vision v) {
    switch (v) {
        case Vision::Normal: return "normal";
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Tritanopia: return "tritanopia";
    }
    return "?";
}

// "#RRGGBB" or "#RRGGBBAA", either case.
inline std::optional<Rgb8> ParseHexColor(std::string_view text) {
    // Checking the length first makes text[0] valid to read even for an empty string.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 255, so the six-digit form comes out opaque; the eight-digit form overwrites
    // it.
    std::array<int, 4> v{0, 0, 0, 255};
    // Seven characters give i from 0 to 2 and nine give 0 to 3, so the last index read, 6 or 8, is
    // the final character.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = nibble(text[1 + 2 * i]), lo = nibble(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i] = hi * 16 + lo;
    }
    return Rgb8{static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]), static_cast<std::uint8_t>(v[2]),
                static_cast<std::uint8_t>(v[3])};
}

inline double SrgbToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Alpha is dropped, so a translucent colour is judged as if it were opaque.
inline Linear ToLinear(Rgb8 c) {
    return {SrgbToLinear(c.r / 255.0), SrgbToLinear(c.g / 255.0), SrgbToLinear(c.b / 255.0)};
}

inline const Matrix3& SimulationMatrix(Vision v) {
    // Static storage keeps the returned reference valid after the call.
    static const Matrix3 kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    static const Matrix3 kProtan{
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const Matrix3 kDeutan{
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static const Matrix3 kTritan{
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    switch (v) {
        case Vision::Protanopia: return kProtan;
        case Vision::Deuteranopia: return kDeutan;
        case Vision::Tritanopia: return kTritan;
        case Vision::Normal: break;
    }
    return kIdentity;
}

inline Linear Simulate(Vision v, const Linear& rgb) {
    const Matrix3& m = SimulationMatrix(v);
    Linear out{};
    // Pure green under protanopia gives {1.052583, 0.786281, -0.048116}, which becomes {1,
    // 0.786281, 0}.
    for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    return out;
}

inline Lab LinearToLab(const Linear& rgb) {
    // sRGB primaries, D65 white.
    const double x = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
    // The matrix rows above sum to these values, so white gives three ratios of about 1, hence L
    // near 100 and a and b near 0.
    constexpr double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;
    auto f = [](double t) {
        constexpr double d = 6.0 / 29.0;
        // The two branches meet at t = d cubed, where both give 6/29. Black gives 4/29, and 116 *
        // 4/29 - 16 is exactly the L of 0 it needs.
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
    };
    const double fx = f(x / kXn), fy = f(y / kYn), fz = f(z / kZn);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// How a colour looks to a viewer with the given vision.
inline Lab Perceived(Rgb8 c, Vision v) { return LinearToLab(Simulate(v, ToLinear(c))); }

inline double DeltaE2000(const Lab& p, const Lab& q) {
    constexpr double kPi = 3.14159265358979323846;
    auto deg = [](double rad) { return rad * 180.0 / kPi; };
    auto rad = [](double d) { return d * kPi / 180.0; };

    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean = (c1 + c2) / 2;
    const double c7 = std::pow(cMean, 7);
    // Near grey g approaches 0.5 and stretches a by up to half; well above a mean chroma of 25 it
    // fades towards 0.
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);

    const double dL = q.L - p.L;
    const double dC = c2p - c1p;
    double dh = 0;
    // A neutral colour has no hue, so dh stays 0. Otherwise the shorter way round is taken: hues
    // 350 and 10 give -340, then 20.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));

    const double lMean = (p.L + q.L) / 2;
    const double cpMean = (c1p + c2p) / 2;
    double hMean = h1 + h2;
    // The mean also follows the shorter arc: 350 and 20 give (370 - 360) / 2 = 5, not 185. With a
    // neutral colour, whose hue is 0, the plain sum is the other colour's hue.
    if (c1p * c2p != 0) {
        if (std::fabs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else if (h1 + h2 < 360)
            hMean = (h1 + h2 + 360) / 2;
        else
            hMean = (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    // Couples the chroma and hue terms, mainly for blues: dTheta peaks at 30 for a mean hue of 275
    // and dies away on both sides.
    const double rt = -std::sin(rad(2 * dTheta)) * rc;
    const double tl = dL / sl, tc = dC / sc, th = dH / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

inline double DeltaE2000(Rgb8 x, Rgb8 y, Vision v) { return DeltaE2000(Perceived(x, v), Perceived(y, v)); }

}  // namespace art
