#include "screens/IpadImage.h"

// Everything is inline: this platform has no tablet backdrop.
