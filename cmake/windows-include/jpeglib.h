// JUCE's JPEG loader includes this inside its own namespace and names jpeglibNamespace::boolean, which the
// MinGW headers declare only globally (rpcndr.h), so libjpeg then leaves it out.
typedef unsigned char boolean;
#include_next <jpeglib.h>
