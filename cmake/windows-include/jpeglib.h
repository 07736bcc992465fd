// JUCE's JPEG loader includes jpeglib.h inside its own namespace and then names jpeglibNamespace::boolean.
// With MinGW, rpcndr.h has already declared boolean globally, so libjpeg's jconfig.h leaves it out.
typedef unsigned char boolean;
#include_next <jpeglib.h>
