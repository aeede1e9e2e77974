/*
 * Gives every caller the same stderr sink, built on first use.
 */
#include "TextSink.h"

namespace installer {

TextSink& standardError() {
    static StdioSink sink(stderr);
    return sink;
}

} // namespace installer
