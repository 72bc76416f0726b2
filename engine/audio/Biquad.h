/*
 * Filters a stream one sample at a time: a factory turns a corner frequency and q into five
 * coefficients, and process() combines them with the last two inputs and outputs. That history
 * lives in the object, so each separate sound needs a filter of its own, fed in sample order.
 */
#pragma once
#include <cmath>
#include <numbers>

namespace revline {

// Second-order filter section (the usual cookbook shapes) used by the sound generators.
class Biquad {
public:
    static Biquad lowPass(double rate, double freq, double q) { return make(rate, freq, q, Shape::Low); }
    static Biquad highPass(double rate, double freq, double q) { return make(rate, freq, q, Shape::High); }
    static Biquad bandPass(double rate, double freq, double q) { return make(rate, freq, q, Shape::Band); }

    float process(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older slot is filled first; the other way round both would hold the newest sample.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    enum class Shape { Low, High, Band };

    static Biquad make(double rate, double freq, double q, Shape shape) {
        // Keep freq between 0 and rate / 2 and q above 0: alpha is then positive, which keeps the
        // feedback stable.
        const double w = 2.0 * std::numbers::pi * freq / rate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        Biquad f;
        switch (shape) {
        case Shape::Low:
            f.b0_ = (1.0 - c) / 2.0;
            f.b1_ = 1.0 - c;
            f.b2_ = (1.0 - c) / 2.0;
            break;
        case Shape::High:
            f.b0_ = (1.0 + c) / 2.0;
            f.b1_ = -(1.0 + c);
            f.b2_ = (1.0 + c) / 2.0;
            break;
        case Shape::Band:
            f.b0_ = alpha;
            f.b1_ = 0.0;
            f.b2_ = -alpha;
            break;
        }
        // Dividing by a0 here spares process() a division per sample.
        f.b0_ /= a0;
        f.b1_ /= a0;
        f.b2_ /= a0;
        f.a1_ = -2.0 * c / a0;
        f.a2_ = (1.0 - alpha) / a0;
        return f;
    }

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace revline
