// The desktop layer the windows of the program are built on (see each header).
#pragma once

#include "Application.h"
#include "Buttons.h"
#include "Canvas.h"
#include "Color.h"
#include "Control.h"
#include "Dispatch.h"
#include "Graphics.h"
#include "Keys.h"
#include "ListBox.h"
#include "Menu.h"
#include "Services.h"
#include "TextControls.h"
#include "Window.h"
