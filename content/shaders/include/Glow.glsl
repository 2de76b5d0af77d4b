// The glow target holds 8 bits a channel; glow is stored at a quarter so that values up to 4 (a lit
// neon tube is well above 1) survive, and the composite multiplies it back.
const float kGlowEncode = 0.25;
