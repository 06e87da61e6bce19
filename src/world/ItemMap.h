#pragma once

// An item lying on the ground of the current map.
class ItemMap {};
