#include "engine/TimeText.h"

#include <cmath>
#include <limits>

long long roundHalfEven(double x)
{
    // 2^63 exactly; every double below it converts without overflow.
    constexpr double Bound = -static_cast<double>(std::numeric_limits<long long>::min());
    if (std::isnan(x))
        return 0;
    if (x >= Bound)
        return std::numeric_limits<long long>::max();
    if (x < -Bound)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(std::nearbyint(x)); // default FE_TONEAREST: ties to even
}

namespace {

// A hundred million hours. Well below it, a double still holds every tenth of
// a second exactly, so a time text and its seconds convert back and forth
// unchanged; beyond it lies nothing a video can last, only typing slips and
// damaged reports.
constexpr double TimeLimitSeconds = 360000000000.0;

bool isWithinTimeLimit(double seconds)
{
    return std::abs(seconds) < TimeLimitSeconds; // false for NaN as well
}

QString twoDigits(long long v)
{
    QString digits = QString::number(v < 0 ? -v : v);
    if (digits.size() < 2)
        digits.prepend(QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

bool isWholeNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    qsizetype i = (text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-')) ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (!text.at(i).isDigit() || text.at(i).unicode() > 127)
            return false;
    }
    return true;
}

// A plain decimal: optional sign, digits with at most one ".", nothing else.
bool isDecimal(const QString &text)
{
    qsizetype i = 0;
    if (!text.isEmpty() && (text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-')))
        i = 1;
    bool digits = false, dot = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits = true;
        else if (c == QLatin1Char('.') && !dot)
            dot = true;
        else
            return false;
    }
    return digits;
}

} // namespace

QString secondsToTimeText(double x)
{
    if (!isWithinTimeLimit(x))
        return QString();
    long long w = static_cast<long long>(std::trunc(x));
    long long h = w / 3600;
    long long m = (w - 3600 * h) / 60;
    long long s = w - 3600 * h - 60 * m;
    long long t = roundHalfEven((x - 3600.0 * h - 60.0 * m - s) * 10.0);
    if (t >= 10 || t <= -10) {
        // A tenths digit that rounded to a whole second carries into it.
        w += t > 0 ? 1 : -1;
        h = w / 3600;
        m = (w - 3600 * h) / 60;
        s = w - 3600 * h - 60 * m;
        t = 0;
        // Carrying may reach the limit itself, which would not read back.
        if (!isWithinTimeLimit(double(w)))
            return QString();
    }
    QString text = twoDigits(h) + QLatin1Char(':') + twoDigits(m) + QLatin1Char(':') + twoDigits(s);
    if (t != 0)
        text += QLatin1Char('.') + QString::number(t);
    return text;
}

double timeTextToSeconds(const QString &text)
{
    const qsizetype c1 = text.indexOf(QLatin1Char(':'));
    if (c1 < 0)
        return -1;
    const QString hours = text.left(c1);
    const QString rest = text.mid(c1 + 1);
    const qsizetype c2 = rest.indexOf(QLatin1Char(':'));
    if (c2 < 0)
        return -1;
    const QString minutes = rest.left(c2);
    const QString secs = rest.mid(c2 + 1);
    if (!isWholeNumber(hours) || !isWholeNumber(minutes) || !isDecimal(secs)
        || secs.startsWith(QLatin1Char('.')))
        return -1;
    bool ok = false;
    const double h = hours.toDouble(&ok);
    if (!ok)
        return -1;
    const double m = minutes.toDouble(&ok);
    if (!ok)
        return -1;
    const double s = secs.toDouble(&ok); // QString::toDouble is locale-independent
    if (!ok)
        return -1;
    const double total = h * 3600 + m * 60 + s;
    return isWithinTimeLimit(total) ? total : -1;
}
