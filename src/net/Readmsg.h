#pragma once

// The reader of the character payload.
class Readmsg {};
