#include "app/time_of_day.h"

#include <QTime>

namespace velkor {

float SecondsSinceMidnight() {
    // Whole milliseconds: finer than a float of up to 86400 s can hold
    // after the first 4 h 33 min of the day.
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
}

}  // namespace velkor
