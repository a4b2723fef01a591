#pragma once
  #  include <game/activities/ActivityRegistry.h>
