// The two banner texts: which one shows tells whether the data line is shown.
#pragma once

#include <string_view>

namespace velkor {

inline constexpr std::string_view TextoVer =
    "Velkor v1.0   Arrastra el cubo con el rat\u00f3n.  "
    "Aprieta ESPACIO para ver los datos, o ESC para salir.";

inline constexpr std::string_view TextoOcultar =
    "Velkor v1.0   Arrastra el cubo con el rat\u00f3n.  "
    "Aprieta ESPACIO para ocultar los datos, o ESC para salir.";

}  // namespace velkor
