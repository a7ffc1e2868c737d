#version 330 core
// Pass-through for sprites and full-screen passes: positions arrive already in clip space.
in vec4 POSITION;
in vec4 NORMAL;
in vec4 COLOR;
in vec2 TEXCOORD;

out vec4 vColor;
out vec2 vTexCoord;

void main() {
  gl_Position = POSITION;
  vColor = COLOR;
  vTexCoord = TEXCOORD;
}
