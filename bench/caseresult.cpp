/*
 * Sorts its own copy of the values and returns the element at index size / 2.
 */
#include "caseresult.h"

#include <algorithm>

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
