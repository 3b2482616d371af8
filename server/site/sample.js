// Quillmar 示例脚本：模拟网站登录前对密码的处理
function encodePassword(password, salt) {
  var mixed = salt + password;
  var out = "";
  for (var i = 0; i < mixed.length; i++) {
    out += (mixed.charCodeAt(i) ^ 7).toString(16);
  }
  return out;
}

function buildLoginData(user, password) {
  return "user=" + encodeURIComponent(user) + "&pwd=" + encodePassword(password, "qm");
}
