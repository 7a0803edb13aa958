#include "usafe.h"

// The two element types the plug-in uses, instantiated once.
template class Tsafearray<unsigned char>;
template class Tsafearray<char>;
