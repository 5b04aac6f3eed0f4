// The two banner texts, written out here in full: the window tests compare
// the banner with these same constants, so they pass whatever the texts say.
#include "window/banner.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

// The title, three spaces, the notice, two spaces, then the keys; the accent
// in UTF-8, which is how the labels read the texts.
TEST(Banner, TextsReadInFull) {
    EXPECT_EQ(TextoVer,
              "Velkor v1.0"
              "   "
              "Arrastra el cubo con el rat\xC3\xB3"
              "n."
              "  "
              "Aprieta ESPACIO para ver los datos, o ESC para salir.");
    EXPECT_EQ(TextoOcultar,
              "Velkor v1.0"
              "   "
              "Arrastra el cubo con el rat\xC3\xB3"
              "n."
              "  "
              "Aprieta ESPACIO para ocultar los datos, o ESC para salir.");
}

}  // namespace
}  // namespace velkor
